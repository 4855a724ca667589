package runner;

/** A triggered condition the object raised (through generateEvent), with the
 *  on blocks that ran for it. */
final class RaisedNode extends Node {
    final Ace condition;

    RaisedNode(Ace condition) { this.condition = condition; }

    @Override
    void text(TextOut out, int depth) {
        out.line(depth, "raised " + condition.name() + " (condition " + condition.id() + ")");
        childrenText(out, depth + 1);
    }

    @Override
    void json(JsonOut out) {
        out.beginObject().key("type").value("raised").key("id").value(condition.id()).key("name").value(condition.name());
        childrenJson(out);
        out.endObject();
    }
}
