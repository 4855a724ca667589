package runner;

/**
 * A small JSON writer for the transcript's JSON form. Typed values are
 * written as {"text": ...}, {"integer": ...}, {"float": ...} or
 * {"bool": ...}; a float that JSON cannot hold (NaN, infinities) is written
 * as its name in a string.
 */
final class JsonOut {
    private final StringBuilder out = new StringBuilder();
    private boolean comma = false;

    JsonOut beginObject() { return open('{'); }

    JsonOut endObject() { return close('}'); }

    JsonOut beginArray() { return open('['); }

    JsonOut endArray() { return close(']'); }

    JsonOut key(String name) {
        separate();
        string(name);
        out.append(':');
        comma = false;
        return this;
    }

    JsonOut value(String text) {
        separate();
        if (text == null) out.append("null"); else string(text);
        comma = true;
        return this;
    }

    JsonOut value(long number) {
        separate();
        out.append(number);
        comma = true;
        return this;
    }

    JsonOut value(boolean flag) {
        separate();
        out.append(flag);
        comma = true;
        return this;
    }

    JsonOut typed(Object value) {
        if (value == null) return value((String) null);
        beginObject();
        if (value instanceof String) {
            key("text").value((String) value);
        } else if (value instanceof Boolean) {
            key("bool").value((Boolean) value);
        } else if (value instanceof Float) {
            float f = (Float) value;
            key("float");
            if (Float.isNaN(f) || Float.isInfinite(f)) {
                value(Values.formatFloat(f));
            } else {
                separate();
                out.append(Values.formatFloat(f));
                comma = true;
            }
        } else {
            key("integer").value(((Number) value).longValue());
        }
        return endObject();
    }

    String take() {
        String text = out.toString();
        out.setLength(0);
        comma = false;
        return text;
    }

    private JsonOut open(char bracket) {
        separate();
        out.append(bracket);
        comma = false;
        return this;
    }

    private JsonOut close(char bracket) {
        out.append(bracket);
        comma = true;
        return this;
    }

    private void separate() {
        if (comma) out.append(',');
        comma = false;
    }

    private void string(String text) {
        // The transcript's quoting is valid JSON string syntax as well.
        out.append(Values.quote(text));
    }
}
