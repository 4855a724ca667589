package runner;

import java.util.ArrayList;
import java.util.List;
import java.util.Set;

/**
 * Turns script lines into statements, checking every name, object and
 * argument against the catalogue before anything runs.
 *
 *   object NAME                      create or select an object
 *   [OBJECT.]NAME ARG...             call an ACE by its member name ("action:46" for IDs without one)
 *   [OBJECT.]action|condition|expression ID ARG...
 *   on [OBJECT.]CONDITION ARG...     ... statements ... end
 *   echo TEXT
 *
 * Where a text is expected, the word null passes a null text.
 */
final class Parser {
    static final String DEFAULT_OBJECT = "main";

    private final Catalog catalog;
    private final Set<String> objects;

    /** objects: the names known so far; "object" statements add to it. */
    Parser(Catalog catalog, Set<String> objects) {
        this.catalog = catalog;
        this.objects = objects;
        objects.add(DEFAULT_OBJECT);
    }

    /** Parses lines, the first of which is line number firstLine. */
    List<Statement> parse(List<String> lines, int firstLine) throws ScriptError {
        List<Statement> statements = new ArrayList<>();
        Statement.On open = null;
        List<Statement> body = null;
        for (int i = 0; i < lines.size(); i++) {
            int number = firstLine + i;
            List<Token> tokens = Lexer.tokens(lines.get(i), number);
            if (tokens.isEmpty()) continue;
            String head = tokens.get(0).type() == Token.Type.WORD ? tokens.get(0).text() : "";
            if (head.equals("end")) {
                expectCount(tokens, 1, number, "end takes nothing after it");
                if (open == null) throw new ScriptError(number, "end without on");
                statements.add(new Statement.On(open.line(), open.object(), open.condition(), open.args(), List.copyOf(body)));
                open = null;
                continue;
            }
            if (head.equals("on")) {
                if (open != null) throw new ScriptError(number, "on blocks cannot nest (the block of line " + open.line() + " is still open)");
                Statement.Call call = call(tokens.subList(1, tokens.size()), number, "on");
                if (call.ace().kind() != Kind.CONDITION) {
                    throw new ScriptError(number, "on needs a condition; " + call.ace().name() + " is an " + call.ace().kind().word);
                }
                open = new Statement.On(number, call.object(), call.ace(), call.args(), List.of());
                body = new ArrayList<>();
                continue;
            }
            Statement statement = statement(tokens, number, open != null);
            (open != null ? body : statements).add(statement);
        }
        if (open != null) throw new ScriptError(open.line(), "on block without end");
        return statements;
    }

    private Statement statement(List<Token> tokens, int number, boolean inBlock) throws ScriptError {
        String head = tokens.get(0).type() == Token.Type.WORD ? tokens.get(0).text() : "";
        if (head.equals("object")) {
            if (inBlock) throw new ScriptError(number, "object cannot be used inside an on block");
            expectCount(tokens, 2, number, "object takes one name: object NAME");
            Token name = tokens.get(1);
            if (name.type() != Token.Type.WORD || !name.text().matches("[A-Za-z_][A-Za-z0-9_]*")) {
                throw new ScriptError(number, "an object name is a word of letters, digits and _");
            }
            if (catalog.byName(name.text()) != null || Kind.fromWord(name.text()) != null || isKeyword(name.text())) {
                throw new ScriptError(number, name.text() + " is a reserved name");
            }
            objects.add(name.text());
            return new Statement.Select(number, name.text());
        }
        if (head.equals("echo")) {
            expectCount(tokens, 2, number, "echo takes one text: echo \"...\"");
            if (tokens.get(1).type() != Token.Type.TEXT) throw new ScriptError(number, "echo takes one text: echo \"...\"");
            return new Statement.Echo(number, (String) tokens.get(1).value());
        }
        return call(tokens, number, null);
    }

    private static boolean isKeyword(String word) {
        return word.equals("on") || word.equals("end") || word.equals("echo") || word.equals("object");
    }

    private Statement.Call call(List<Token> tokens, int number, String after) throws ScriptError {
        if (tokens.isEmpty()) throw new ScriptError(number, after + " needs a condition");
        Token first = tokens.get(0);
        if (first.type() != Token.Type.WORD) {
            throw new ScriptError(number, "expected a name, found " + first.describe());
        }
        String word = first.text();
        String object = null;
        int dot = word.indexOf('.');
        if (dot >= 0) {
            object = word.substring(0, dot);
            word = word.substring(dot + 1);
            if (!objects.contains(object)) throw new ScriptError(number, "unknown object '" + object + "' (declare it first: object " + object + ")");
        }
        int argsFrom = 1;
        Ace ace;
        Kind kind = Kind.fromWord(word);
        if (kind != null) {
            if (tokens.size() < 2 || tokens.get(1).type() != Token.Type.INTEGER) {
                throw new ScriptError(number, word + " needs an ID: " + word + " ID ARGUMENTS...");
            }
            long id = (Long) tokens.get(1).value();
            ace = catalog.byId(kind, id);
            if (ace == null) {
                throw new ScriptError(number, "there is no " + word + " " + id + " (IDs 0 to " + (catalog.count(kind) - 1) + ")");
            }
            argsFrom = 2;
        } else {
            ace = catalog.byName(word);
            if (ace == null) {
                String hint = catalog.nearest(word);
                throw new ScriptError(number, "unknown name '" + word + "'" + (hint != null ? "; did you mean " + hint + "?" : ""));
            }
        }
        return new Statement.Call(number, object, ace, arguments(ace, tokens.subList(argsFrom, tokens.size()), number));
    }

    private static Object[] arguments(Ace ace, List<Token> tokens, int number) throws ScriptError {
        if (tokens.size() != ace.arity()) {
            throw new ScriptError(number, ace.name() + " takes " + ace.arity() + (ace.arity() == 1 ? " argument " : " arguments ")
                    + ace.signature() + ", got " + tokens.size());
        }
        Object[] args = new Object[tokens.size()];
        for (int i = 0; i < args.length; i++) args[i] = argument(ace, i, tokens.get(i), number);
        return args;
    }

    private static Object argument(Ace ace, int index, Token token, int number) throws ScriptError {
        char kind = ace.params().charAt(index);
        String where = "argument " + (index + 1) + " of " + ace.name();
        if (kind == 'T' && token.type() == Token.Type.TEXT) return token.value();
        if (kind == 'T' && token.type() == Token.Type.WORD && token.text().equals("null")) return null;  // a null text, as a broken event line passes
        if (kind == 'I' && token.type() == Token.Type.INTEGER) {
            long value = (Long) token.value();
            if (value < Integer.MIN_VALUE || value > Integer.MAX_VALUE) {
                throw new ScriptError(number, where + " is outside the 32-bit integer range");
            }
            return (int) value;
        }
        if (kind == 'F' && (token.type() == Token.Type.FLOAT || token.type() == Token.Type.INTEGER)) {
            float value = Float.parseFloat(token.text());
            if (Float.isInfinite(value)) throw new ScriptError(number, where + " is outside the float range");
            return value;
        }
        if (kind != 'T' && kind != 'I' && kind != 'F') {
            throw new ScriptError(number, where + " has a parameter kind the runner cannot pass");
        }
        throw new ScriptError(number, where + " must be " + (kind == 'I' ? "an " : "a ") + Ace.kindName(kind) + ", got " + token.describe());
    }

    private static void expectCount(List<Token> tokens, int count, int number, String message) throws ScriptError {
        if (tokens.size() != count) throw new ScriptError(number, message);
    }
}
