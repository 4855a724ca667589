package benchsupport;

import Actions.CActExtension;
import Conditions.CCndExtension;
import Expressions.CNativeExpInstance;
import Extensions.CRunQuorvel;

import java.lang.management.ManagementFactory;
import java.lang.management.ThreadMXBean;

/**
 * The game's side of a call: a loop in Java that calls a native once per
 * event line, as the event sheet does. Each loop runs in batches; the line
 * objects of a batch are built before its clock starts (an expression
 * object serves its parameters once, and the stand-ins log every read), and
 * only the calls are timed. Every figure has a floor: the same loop calling
 * a native of this class that makes the same parameter callbacks and hands
 * back the same kind of result, but does no document work.
 */
public final class AceLoops {
    private AceLoops() {}

    /**
     * The clock: this thread's CPU time, so that the figures hold on a
     * machine shared with other work (the calls run on this thread, native
     * parts included).
     */
    private static final ThreadMXBean CLOCK = ManagementFactory.getThreadMXBean();

    private static long now() { return CLOCK.getCurrentThreadCpuTime(); }

    // The floors, registered by the benchmark executable.
    static native void floorAction(CRunQuorvel wrapper, long handle, int id, CActExtension action);
    static native long floorCondition(CRunQuorvel wrapper, long handle, int id, CCndExtension condition);
    static native void floorExpression(CRunQuorvel wrapper, long handle, int id, CNativeExpInstance expression);

    /** A new object with its handle; the wrapper keeps the object alive. */
    public static CRunQuorvel newWrapper() { return new CRunQuorvel(); }

    public static long create(CRunQuorvel wrapper) { return wrapper.vantrel_createRunObject(null, null, 0); }

    public static void destroy(CRunQuorvel wrapper, long handle) { wrapper.vantrel_destroyRunObject(handle, false); }

    /** Action 58 with the text, untimed (sets up a document). */
    public static void parse(CRunQuorvel wrapper, long handle, String text) {
        wrapper.vantrel_actionJump(handle, 58, new CActExtension(text));
    }

    /**
     * CPU nanoseconds for `batches` batches of `size` calls of action `id`, each call with the
     * parameters of `lines[i % lines.length]`. Before each batch (untimed)
     * the document is parsed from `reset` when it is not null.
     */
    public static long actions(CRunQuorvel wrapper, long handle, int id, Object[][] lines, String reset,
                               int batches, int size, boolean floor) {
        long total = 0;
        CActExtension[] batch = new CActExtension[size];
        for (int b = 0; b < batches; ++b) {
            for (int i = 0; i < size; ++i) batch[i] = new CActExtension(lines[i % lines.length]);
            if (reset != null) parse(wrapper, handle, reset);
            long start = now();
            if (floor) {
                for (int i = 0; i < size; ++i) floorAction(wrapper, handle, id, batch[i]);
            } else {
                for (int i = 0; i < size; ++i) wrapper.vantrel_actionJump(handle, id, batch[i]);
            }
            total += now() - start;
        }
        return total;
    }

    /** As {@link #actions}, for condition `id`; fails when a call answers `expected` wrongly. */
    public static long conditions(CRunQuorvel wrapper, long handle, int id, Object[] line, long expected,
                                  int batches, int size, boolean floor) {
        long total = 0;
        long wrong = 0;
        CCndExtension[] batch = new CCndExtension[size];
        for (int b = 0; b < batches; ++b) {
            for (int i = 0; i < size; ++i) batch[i] = new CCndExtension(line);
            long start = now();
            if (floor) {
                for (int i = 0; i < size; ++i) wrong += floorCondition(wrapper, handle, id, batch[i]) ^ expected;
            } else {
                for (int i = 0; i < size; ++i) wrong += wrapper.vantrel_conditionJump(handle, id, batch[i]) ^ expected;
            }
            total += now() - start;
        }
        if (wrong != 0) throw new IllegalStateException("condition " + id + " answered wrongly " + wrong + " times");
        return total;
    }

    /** As {@link #actions}, for expression `id`; fails when a result differs from `expected`. */
    public static long expressions(CRunQuorvel wrapper, long handle, int id, Object[] line, String expected,
                                   int batches, int size, boolean floor) {
        long total = 0;
        CNativeExpInstance[] batch = new CNativeExpInstance[size];
        for (int b = 0; b < batches; ++b) {
            for (int i = 0; i < size; ++i) batch[i] = new CNativeExpInstance(line);
            long start = now();
            if (floor) {
                for (int i = 0; i < size; ++i) floorExpression(wrapper, handle, id, batch[i]);
            } else {
                for (int i = 0; i < size; ++i) wrapper.vantrel_expressionJump(handle, id, batch[i]);
            }
            total += now() - start;
            if (!expected.equals(batch[size - 1].result)) {
                throw new IllegalStateException("expression " + id + " gave " + batch[size - 1].result);
            }
        }
        return total;
    }
}
