package runner;

/** One on block answering a raised condition: the condition evaluated with
 *  the block's arguments, and the statements of the body when it was true. */
final class HandlerNode extends Node {
    final Statement.On block;
    boolean result;

    HandlerNode(Statement.On block) { this.block = block; }

    @Override
    void text(TextOut out, int depth) {
        StringBuilder head = new StringBuilder("on ").append(block.condition().name());
        for (Object arg : block.args()) head.append(' ').append(Values.show(arg));
        out.line(depth, head + " (line " + block.line() + ") = " + result);
        childrenText(out, depth + 1);
    }

    @Override
    void json(JsonOut out) {
        out.beginObject().key("type").value("on").key("line").value(block.line())
                .key("condition").value(block.condition().name()).key("args").beginArray();
        for (Object arg : block.args()) out.typed(arg);
        out.endArray().key("result").value(result);
        childrenJson(out);
        out.endObject();
    }
}
