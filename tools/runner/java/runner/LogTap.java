package runner;

import java.nio.charset.StandardCharsets;
import java.util.function.Consumer;

/** Lines the library writes to the Android log, handed over by the runner's
 *  native helper (which installs itself as liblog's logger). */
final class LogTap {
    private LogTap() {}

    private static Consumer<LogNode> sink = line -> {};

    static native void install();

    /** Hands over lines that were logged while Java could not be called. */
    static native void drain();

    static void listen(Consumer<LogNode> consumer) { sink = consumer; }

    /** Called by the native helper for every line. */
    static void line(int priority, byte[] tag, byte[] text) {
        sink.accept(new LogNode(priority, new String(tag, StandardCharsets.UTF_8), new String(text, StandardCharsets.UTF_8)));
    }
}
