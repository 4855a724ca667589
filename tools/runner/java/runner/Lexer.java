package runner;

import java.util.ArrayList;
import java.util.List;

/**
 * Splits one script line into tokens. Texts are in double quotes with the
 * escapes \" \\ \/ \n \t \r and \\uXXXX (two of them make a character beyond
 * U+FFFF); numbers are decimal, with an optional sign, fraction and
 * exponent; "#" outside a text starts a comment.
 */
final class Lexer {
    private final String line;
    private final int lineNumber;
    private int at = 0;

    private Lexer(String line, int lineNumber) {
        this.line = line;
        this.lineNumber = lineNumber;
    }

    static List<Token> tokens(String line, int lineNumber) throws ScriptError {
        return new Lexer(line, lineNumber).all();
    }

    private List<Token> all() throws ScriptError {
        List<Token> tokens = new ArrayList<>();
        while (true) {
            while (at < line.length() && Character.isWhitespace(line.charAt(at))) at++;
            if (at >= line.length() || line.charAt(at) == '#') return tokens;
            char c = line.charAt(at);
            if (c == '"') {
                tokens.add(text());
            } else if (c == '-' || c == '+' || c == '.' || Character.isDigit(c)) {
                tokens.add(number());
            } else if (Character.isLetter(c) || c == '_') {
                tokens.add(word());
            } else {
                throw new ScriptError(lineNumber, "unexpected character '" + new String(Character.toChars(line.codePointAt(at)))
                        + "' at column " + (at + 1));
            }
        }
    }

    private Token word() throws ScriptError {
        int start = at;
        while (at < line.length() && isWordChar(line.charAt(at))) at++;
        String word = line.substring(start, at);
        if (at < line.length() && !Character.isWhitespace(line.charAt(at)) && line.charAt(at) != '#') {
            throw new ScriptError(lineNumber, "put a space after " + word + " (column " + (at + 1) + ")");
        }
        return new Token(Token.Type.WORD, word, word);
    }

    private static boolean isWordChar(char c) {
        return Character.isLetterOrDigit(c) || c == '_' || c == '.' || c == ':';
    }

    private Token number() throws ScriptError {
        int start = at;
        while (at < line.length() && !Character.isWhitespace(line.charAt(at)) && line.charAt(at) != '#') at++;
        String literal = line.substring(start, at);
        if (literal.matches("[-+]?[0-9]+")) {
            try {
                return new Token(Token.Type.INTEGER, literal, Long.parseLong(literal.startsWith("+") ? literal.substring(1) : literal));
            } catch (NumberFormatException e) {
                throw new ScriptError(lineNumber, "the integer " + literal + " is too large");
            }
        }
        if (literal.matches("[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]+)?")) {
            return new Token(Token.Type.FLOAT, literal, literal);
        }
        throw new ScriptError(lineNumber, "'" + literal + "' is not a number");
    }

    private Token text() throws ScriptError {
        int start = at;
        at++;  // the opening quote
        StringBuilder out = new StringBuilder();
        while (true) {
            if (at >= line.length()) {
                throw new ScriptError(lineNumber, "unterminated text starting at column " + (start + 1));
            }
            char c = line.charAt(at++);
            if (c == '"') break;
            if (c != '\\') {
                out.append(c);
                continue;
            }
            if (at >= line.length()) {
                throw new ScriptError(lineNumber, "unterminated text starting at column " + (start + 1));
            }
            char e = line.charAt(at++);
            switch (e) {
                case '"': out.append('"'); break;
                case '\\': out.append('\\'); break;
                case '/': out.append('/'); break;
                case 'n': out.append('\n'); break;
                case 't': out.append('\t'); break;
                case 'r': out.append('\r'); break;
                case 'u': out.append(unicode()); break;
                default:
                    throw new ScriptError(lineNumber, "unknown escape \\" + e + " at column " + (at - 1));
            }
        }
        if (at < line.length() && !Character.isWhitespace(line.charAt(at)) && line.charAt(at) != '#') {
            throw new ScriptError(lineNumber, "put a space after the text ending at column " + at);
        }
        return new Token(Token.Type.TEXT, line.substring(start, at), out.toString());
    }

    private char unicode() throws ScriptError {
        if (at + 4 > line.length() || !line.substring(at, at + 4).matches("[0-9A-Fa-f]{4}")) {
            throw new ScriptError(lineNumber, "\\u needs four hex digits (column " + (at - 1) + ")");
        }
        char c = (char) Integer.parseInt(line.substring(at, at + 4), 16);
        at += 4;
        return c;
    }
}
