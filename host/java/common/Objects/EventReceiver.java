package Objects;

import java.util.ArrayList;
import java.util.List;

/**
 * The object-side services of the "ho" object, except "pause", which
 * {@link CExtension} adds (a class path with a CExtension that lacks it lets
 * the library's failed lookup be seen).
 *
 * Every call is recorded in {@link #calls}: "generateEvent 57 0",
 * "pushEvent 3 0", "resume", ... Raised condition IDs are also kept in
 * {@link #events}. A {@link #handler}, when set, runs inside generateEvent
 * after the call is recorded, as the event sheet evaluates the raised
 * condition's lines at once.
 */
public abstract class EventReceiver {
    public final List<String> calls = new ArrayList<>();
    public final List<Integer> events = new ArrayList<>();
    public EventHandler handler = null;

    public void generateEvent(int id, int value) {
        calls.add("generateEvent " + id + " " + value);
        events.add(id);
        if (handler != null) handler.onEvent(id, value);
    }

    public void pushEvent(int id, int value) { calls.add("pushEvent " + id + " " + value); }

    public void resume() { calls.add("resume"); }

    public void redisplay() { calls.add("redisplay"); }

    public void redraw() { calls.add("redraw"); }

    public void destroy() { calls.add("destroy"); }

    public void reHandle() { calls.add("reHandle"); }

    public void setHandler(EventHandler handler) { this.handler = handler; }

    public String[] callLog() { return calls.toArray(new String[0]); }

    public int[] eventIds() { return events.stream().mapToInt(Integer::intValue).toArray(); }

    public void clear() {
        calls.clear();
        events.clear();
    }
}
