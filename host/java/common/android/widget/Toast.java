package android.widget;

import java.util.ArrayList;
import java.util.List;

/**
 * Stand-in for Android's toast. Each toast made is kept with its context,
 * text and duration; {@link #show} adds it to {@link #shown}, which tests
 * and tools read and clear.
 */
public class Toast {
    public static final int LENGTH_SHORT = 0;
    public static final int LENGTH_LONG = 1;

    public static final List<Toast> shown = new ArrayList<>();
    /** When set, the next show() throws IllegalStateException("toast refused"),
     *  for a caller's handling of a failing host call. */
    public static boolean refuseNextShow = false;

    public final android.content.Context context;
    public final String text;
    public final int duration;

    private Toast(android.content.Context context, CharSequence text, int duration) {
        this.context = context;
        this.text = text == null ? null : text.toString();
        this.duration = duration;
    }

    public static Toast makeText(android.content.Context context, CharSequence text, int duration) {
        return new Toast(context, text, duration);
    }

    public void show() {
        if (refuseNextShow) {
            refuseNextShow = false;
            throw new IllegalStateException("toast refused");
        }
        shown.add(this);
    }

    public static String[] shownTexts() {
        return shown.stream().map(t -> t.text).toArray(String[]::new);
    }

    public static int[] shownDurations() {
        return shown.stream().mapToInt(t -> t.duration).toArray();
    }

    public static void clearShown() { shown.clear(); }
}
