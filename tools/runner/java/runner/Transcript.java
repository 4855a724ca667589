package runner;

import java.io.PrintStream;

/** Writes finished top-level entries, as text or as JSON Lines (one JSON
 *  object per top-level entry and line). */
final class Transcript {
    private final PrintStream out;
    private final boolean json;

    Transcript(PrintStream out, boolean json) {
        this.out = out;
        this.json = json;
    }

    void emit(Node node) {
        if (json) {
            JsonOut writer = new JsonOut();
            node.json(writer);
            out.print(writer.take());
            out.print('\n');
        } else {
            node.text(new TextOut(out), 0);
        }
        out.flush();
    }
}
