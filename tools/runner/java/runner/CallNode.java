package runner;

/** A call of one ACE on one object, with its result once it has returned. */
final class CallNode extends Node {
    final int line;
    final String object;
    final Ace ace;
    final Object[] args;
    /** Boolean for a condition; String, Integer or Float for an expression;
     *  null for an action, or while the call runs. */
    Object result;
    boolean returned;

    CallNode(int line, String object, Ace ace, Object[] args) {
        this.line = line;
        this.object = object;
        this.ace = ace;
        this.args = args;
    }

    @Override
    void text(TextOut out, int depth) {
        StringBuilder call = new StringBuilder(object).append('.').append(ace.name());
        for (Object arg : args) call.append(' ').append(Values.show(arg));
        if (!returned) {
            out.line(depth, call + " ... (did not return)");
        } else if (ace.kind() == Kind.ACTION) {
            out.line(depth, call.toString());
        } else if (result == null) {
            out.line(depth, call + " = (no result)");
        } else if (result instanceof String && ((String) result).contains("\n")) {
            out.line(depth, call + " = text:");
            for (String part : ((String) result).split("\n", -1)) out.line(depth + 1, "| " + Values.escape(part, false));
        } else {
            out.line(depth, call + " = " + Values.show(result));
        }
        childrenText(out, depth + 1);
    }

    @Override
    void json(JsonOut out) {
        out.beginObject().key("type").value("call").key("line").value(line).key("object").value(object)
                .key("kind").value(ace.kind().word).key("id").value(ace.id()).key("name").value(ace.name());
        out.key("args").beginArray();
        for (Object arg : args) out.typed(arg);
        out.endArray();
        if (returned && ace.kind() != Kind.ACTION) {
            out.key("result");
            out.typed(result);
        }
        if (!returned) out.key("returned").value(false);
        childrenJson(out);
        out.endObject();
    }
}
