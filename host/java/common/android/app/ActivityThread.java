package android.app;

/** Stand-in for the process's main activity thread: one instance, which
 *  gives the one application. */
public class ActivityThread {
    private static final ActivityThread current = new ActivityThread();
    private final Application application = new Application();

    public static ActivityThread currentActivityThread() { return current; }

    public Application getApplication() { return application; }
}
