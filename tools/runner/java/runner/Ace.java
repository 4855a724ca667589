package runner;

/**
 * One action, condition or expression: its kind and ID, the name scripts and
 * transcripts use for it, its parameter kinds as the library's descriptor
 * lists them (T text, I integer, F float), and for an expression its return
 * kind, for a condition whether the descriptor marks it triggered.
 */
record Ace(Kind kind, int id, String name, String params, char returns, boolean triggered) {
    int arity() { return params.length(); }

    static String kindName(char letter) {
        switch (letter) {
            case 'T': return "text";
            case 'I': return "integer";
            case 'F': return "float";
            default: return "unknown kind";
        }
    }

    /** "(text, text, float)", or "no arguments". */
    String signature() {
        if (params.isEmpty()) return "no arguments";
        StringBuilder out = new StringBuilder("(");
        for (int i = 0; i < params.length(); i++) {
            if (i > 0) out.append(", ");
            out.append(kindName(params.charAt(i)));
        }
        return out.append(')').toString();
    }
}
