package android.app;

/** Stand-in for the running application, a context. */
public class Application extends android.content.Context {
}
