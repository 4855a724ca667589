package runner;

import java.util.ArrayList;
import java.util.List;

/**
 * One entry of the transcript. Calls and raised conditions hold the entries
 * that happened inside them (conditions raised, handlers run, log lines,
 * toasts), so the transcript nests as the calls did.
 */
abstract class Node {
    final List<Node> children = new ArrayList<>();

    /** Writes this entry, then its children one level deeper. */
    abstract void text(TextOut out, int depth);

    abstract void json(JsonOut out);

    void childrenText(TextOut out, int depth) {
        for (Node child : children) child.text(out, depth);
    }

    void childrenJson(JsonOut out) {
        out.key("events").beginArray();
        for (Node child : children) child.json(out);
        out.endArray();
    }
}
