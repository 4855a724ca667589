package host;

/** Loads the native library from Java code, so that its JNI_OnLoad runs with
 *  the application class loader in context, as when the game's own classes
 *  load it. */
public final class LibraryLoader {
    private LibraryLoader() {}

    public static void load(String path) { System.load(path); }
}
