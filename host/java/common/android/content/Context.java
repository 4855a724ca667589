package android.content;

/** Stand-in for the Android context a toast is made with. */
public class Context {
}
