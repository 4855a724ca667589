package runner;

/**
 * One token of a script line: a word (a name, possibly with an object
 * prefix "inventory." or a "kind:ID" form), a quoted text, an integer or a
 * float literal. The value is the text's characters, a Long, or the float
 * literal as written.
 */
record Token(Type type, String text, Object value) {
    enum Type { WORD, TEXT, INTEGER, FLOAT }

    /** How the token is named in messages: "the text \"a\"", "the word GoToPath". */
    String describe() {
        switch (type) {
            case TEXT: return "a text";
            case INTEGER: return "the integer " + text;
            case FLOAT: return "the float " + text;
            default: return "the word " + text;
        }
    }
}
