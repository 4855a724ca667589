package runner;

/** A fault in a script, found before anything runs: the line and what is wrong. */
final class ScriptError extends Exception {
    private static final long serialVersionUID = 1L;

    final int line;

    ScriptError(int line, String message) {
        super(message);
        this.line = line;
    }
}
