package runner;

/** A line the library wrote to the Android log. */
final class LogNode extends Node {
    private static final String[] LETTERS = {"0", "1", "V", "D", "I", "W", "E", "F", "S"};

    final int priority;
    final String tag;
    final String text;

    LogNode(int priority, String tag, String text) {
        this.priority = priority;
        this.tag = tag;
        this.text = text;
    }

    @Override
    void text(TextOut out, int depth) {
        String letter = priority >= 0 && priority < LETTERS.length ? LETTERS[priority] : String.valueOf(priority);
        String shown = text.replaceAll("\n+$", "");
        out.line(depth, "log " + letter + " " + tag + ": " + Values.escape(shown, false));
    }

    @Override
    void json(JsonOut out) {
        out.beginObject().key("type").value("log").key("priority").value(priority).key("tag").value(tag)
                .key("text").value(text).endObject();
    }
}
