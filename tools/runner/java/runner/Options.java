package runner;

/** The runner's command line. */
final class Options {
    static final String USAGE = "usage: ./quorvel run [SCRIPT] [--json] | --reference-headings\n"
            + "  SCRIPT  an event script (see examples/); without it, a prompt reads statements\n"
            + "  --json  write the transcript as JSON Lines, one object per top-level statement\n"
            + "  --reference-headings  print the heading line of every entry of docs/reference.md";

    String library;
    String tap;
    String script;
    boolean json;
    boolean help;
    boolean headings;

    static Options parse(String[] args) {
        Options options = new Options();
        for (int i = 0; i < args.length; i++) {
            String arg = args[i];
            if (arg.equals("--json")) {
                options.json = true;
            } else if (arg.equals("--reference-headings")) {
                options.headings = true;
            } else if (arg.equals("--help") || arg.equals("-h")) {
                options.help = true;
            } else if (arg.equals("--library") || arg.equals("--tap")) {
                if (i + 1 == args.length) throw new IllegalArgumentException(arg + " needs a path");
                if (arg.equals("--library")) options.library = args[++i]; else options.tap = args[++i];
            } else if (arg.startsWith("-") && !arg.equals("-")) {
                throw new IllegalArgumentException("unknown option " + arg);
            } else if (options.script != null) {
                throw new IllegalArgumentException("one script at a time (got " + options.script + " and " + arg + ")");
            } else {
                options.script = arg;
            }
        }
        if (options.headings && options.script != null) {
            throw new IllegalArgumentException("--reference-headings takes no script");
        }
        if (!options.help && (options.library == null || options.tap == null)) {
            throw new IllegalArgumentException("--library and --tap are required (tools/run.sh passes them)");
        }
        return options;
    }
}
