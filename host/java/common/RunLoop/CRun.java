package RunLoop;

/** The game's run loop, as far as the library sees it: an opaque object that
 *  the wrapper's "rh" field holds and that is passed back to the parameter
 *  getters of actions and conditions. */
public class CRun {
    /** A label for messages and checks; nothing reads it otherwise. */
    public final String name;

    public CRun() { this("rh"); }

    public CRun(String name) { this.name = name; }

    @Override
    public String toString() { return "CRun(" + name + ")"; }
}
