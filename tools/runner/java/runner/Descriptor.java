package runner;

/** The loaded library's embedded descriptor, read by the runner's native
 *  helper: one line per ACE, "<A|C|E> <id> <letters or -> <extra>". */
final class Descriptor {
    private Descriptor() {}

    static native String signatures(String libraryPath);
}
