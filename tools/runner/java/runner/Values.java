package runner;

import java.math.BigDecimal;

/** How values appear in transcripts: texts quoted with escapes, integers
 *  plain, floats always with a decimal point (so the kind shows). */
final class Values {
    private Values() {}

    static String quote(String text) {
        return '"' + escape(text, true) + '"';
    }

    /** Escapes control characters and lone surrogates as \\uXXXX; with
     *  quotes, also " and \\ (as a quoted script text would spell them). */
    static String escape(String text, boolean quotes) {
        StringBuilder out = new StringBuilder();
        for (int i = 0; i < text.length(); i++) {
            char c = text.charAt(i);
            boolean pair = Character.isHighSurrogate(c) && i + 1 < text.length() && Character.isLowSurrogate(text.charAt(i + 1));
            if (pair) {
                out.append(c).append(text.charAt(++i));
            } else if (quotes && (c == '"' || c == '\\')) {
                out.append('\\').append(c);
            } else if (c == '\n') {
                out.append("\\n");
            } else if (c == '\t') {
                out.append("\\t");
            } else if (c == '\r') {
                out.append("\\r");
            } else if (c < 0x20 || c == 0x7f || Character.isSurrogate(c)) {
                out.append(String.format("\\u%04x", (int) c));
            } else {
                out.append(c);
            }
        }
        return out.toString();
    }

    static String formatFloat(float f) {
        if (Float.isNaN(f)) return "NaN";
        if (Float.isInfinite(f)) return f > 0 ? "Infinity" : "-Infinity";
        if (f == 0f) return Float.floatToRawIntBits(f) < 0 ? "-0.0" : "0.0";
        String plain = new BigDecimal(Float.toString(f)).toPlainString();
        return plain.contains(".") ? plain : plain + ".0";
    }

    /** A script argument or an expression result, in transcript form. */
    static String show(Object value) {
        if (value instanceof String) return quote((String) value);
        if (value instanceof Float) return formatFloat((Float) value);
        return String.valueOf(value);
    }
}
