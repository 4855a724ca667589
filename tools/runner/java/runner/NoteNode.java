package runner;

/** A toast the library showed, an echo of the script, an object created or
 *  selected, or the runner's own remark about a call (kind, then text). */
final class NoteNode extends Node {
    final String kind;
    final int line;
    final String text;

    NoteNode(String kind, int line, String text) {
        this.kind = kind;
        this.line = line;
        this.text = text;
    }

    @Override
    void text(TextOut out, int depth) {
        switch (kind) {
            case "toast": out.line(depth, "toast " + Values.quote(text)); break;
            case "echo": out.line(depth, "-- " + Values.escape(text, false)); break;
            case "object": out.line(depth, "object " + text); break;
            default: out.line(depth, "! " + text); break;
        }
    }

    @Override
    void json(JsonOut out) {
        out.beginObject().key("type").value(kind);
        if (line > 0) out.key("line").value(line);
        out.key("text").value(text).endObject();
    }
}
