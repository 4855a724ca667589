package Expressions;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * One evaluation of an expression. The getters take no index: each call
 * serves the next value of the list, strictly in order. Reads are recorded
 * in {@link #reads} as "I0", "F1", "T2"; a read past the end or of the wrong
 * kind is recorded with a trailing "!", counted in {@link #mismatches}, and
 * answers the neutral value (0, 0f, null) while still consuming a position.
 * The result setters record the value and its kind; {@link #resultsSet}
 * counts how many times a result was set.
 */
public class CNativeExpInstance {
    public final List<Object> params;
    public final List<String> reads = new ArrayList<>();
    public int mismatches = 0;
    private int next = 0;

    /** "int", "float" or "string"; null while no result was set. */
    public String resultKind = null;
    public Object result = null;
    public int resultsSet = 0;

    public CNativeExpInstance(Object... values) {
        params = new ArrayList<>(Arrays.asList(values));
    }

    public int getParamInt() {
        Object value = take("I", Integer.class);
        return value == null ? 0 : (Integer) value;
    }

    public float getParamFloat() {
        Object value = take("F", Float.class);
        return value == null ? 0f : (Float) value;
    }

    public String getParamString() {
        return (String) take("T", String.class);
    }

    public void setReturnInt(int value) { set("int", value); }

    public void setReturnFloat(float value) { set("float", value); }

    public void setReturnString(String value) { set("string", value); }

    public String[] readLog() { return reads.toArray(new String[0]); }

    private Object take(String kind, Class<?> type) {
        int index = next++;
        boolean fits = index < params.size()
                && (params.get(index) == null ? type == String.class : type.isInstance(params.get(index)));
        if (!fits) {
            reads.add(kind + index + "!");
            mismatches++;
            return null;
        }
        reads.add(kind + index);
        return params.get(index);
    }

    private void set(String kind, Object value) {
        resultKind = kind;
        result = value;
        resultsSet++;
    }
}
