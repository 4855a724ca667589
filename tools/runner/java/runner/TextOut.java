package runner;

import java.io.PrintStream;

/** The plain transcript: one line per entry, two spaces per nesting level. */
final class TextOut {
    private final PrintStream out;

    TextOut(PrintStream out) { this.out = out; }

    void line(int depth, String text) {
        out.print("  ".repeat(depth));
        out.print(text);
        out.print('\n');
    }

    void flush() { out.flush(); }
}
