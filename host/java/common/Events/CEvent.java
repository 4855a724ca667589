package Events;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;

/**
 * An event-sheet line's parameters, served by index.
 *
 * Built from the values the line evaluates to: a String for a text, an
 * Integer for an integer, a Float for a float, and null for a null text.
 * Every read is recorded in {@link #reads}, in order, as kind letter and
 * index: "T0" (text), "F1" (float), "I2:22" (integer, with its parameter
 * code). A read whose kind does not match the value at that index, or whose
 * index is out of range, is recorded with a trailing "!" and answers the
 * neutral value (null, 0f, 0); {@link #mismatches} counts them.
 */
public class CEvent {
    public final List<Object> params;
    public final List<String> reads = new ArrayList<>();
    public int mismatches = 0;

    public CEvent(Object... values) {
        params = Collections.unmodifiableList(new ArrayList<>(Arrays.asList(values)));
    }

    /** The text at index; null is a valid value (a null text). */
    public String textParam(int index) {
        if (index >= 0 && index < params.size()
                && (params.get(index) == null || params.get(index) instanceof String)) {
            reads.add("T" + index);
            return (String) params.get(index);
        }
        return mismatch("T" + index, null);
    }

    public float floatParam(int index) {
        if (index >= 0 && index < params.size() && params.get(index) instanceof Float) {
            reads.add("F" + index);
            return (Float) params.get(index);
        }
        return mismatch("F" + index, 0f);
    }

    /** Read for the wrapper's vantrel_jni_getActionOrConditionIntParam. */
    public int intParam(int index, int code) {
        if (index >= 0 && index < params.size() && params.get(index) instanceof Integer) {
            reads.add("I" + index + ":" + code);
            return (Integer) params.get(index);
        }
        return mismatch("I" + index + ":" + code, 0);
    }

    /** The reads so far, for callers that prefer an array. */
    public String[] readLog() { return reads.toArray(new String[0]); }

    private <T> T mismatch(String read, T neutral) {
        reads.add(read + "!");
        mismatches++;
        return neutral;
    }
}
