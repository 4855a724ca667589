package runner;

/** The three kinds of call the object answers, with the word scripts use. */
enum Kind {
    ACTION("action"), CONDITION("condition"), EXPRESSION("expression");

    final String word;

    Kind(String word) { this.word = word; }

    static Kind fromWord(String word) {
        for (Kind kind : values()) {
            if (kind.word.equals(word)) return kind;
        }
        return null;
    }
}
