package runner;

import java.io.FileOutputStream;
import java.io.FileDescriptor;
import java.io.IOException;
import java.io.PrintStream;
import java.nio.ByteBuffer;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.CodingErrorAction;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.HashSet;
import java.util.List;

/**
 * The event-script runner: loads the library into this JVM as the game
 * does (System.load, so its JNI_OnLoad runs), then runs a script file, or
 * answers lines typed at a prompt when no file is given.
 *
 *   runner.Main --library libQuorvel.so --tap libquorvel_runner_tap.so [--json] [SCRIPT]
 *   runner.Main --library libQuorvel.so --tap libquorvel_runner_tap.so --reference-headings
 *
 * Exit status: 0 when the script ran, 2 for a bad script or bad options,
 * 1 when the runner itself could not work (library missing, internal fault).
 */
public final class Main {
    static final int OK = 0;
    static final int FAILED = 1;
    static final int BAD_SCRIPT = 2;

    private Main() {}

    public static void main(String[] args) {
        PrintStream out = new PrintStream(new FileOutputStream(FileDescriptor.out), false, StandardCharsets.UTF_8);
        PrintStream err = new PrintStream(new FileOutputStream(FileDescriptor.err), true, StandardCharsets.UTF_8);
        int status;
        try {
            status = run(args, out, err);
        } catch (Throwable t) {  // never a stack trace: one line saying what failed
            out.flush();
            err.println("quorvel run: internal error: " + t);
            status = FAILED;
        }
        out.flush();
        err.flush();
        System.exit(status);
    }

    private static int run(String[] args, PrintStream out, PrintStream err) throws IOException {
        Options options;
        try {
            options = Options.parse(args);
        } catch (IllegalArgumentException e) {
            err.println("quorvel run: " + e.getMessage());
            err.println(Options.USAGE);
            return BAD_SCRIPT;
        }
        if (options.help) {
            out.println(Options.USAGE);
            return OK;
        }
        List<String> lines = null;
        if (options.script != null) {
            try {
                lines = readScript(Path.of(options.script));
            } catch (NoSuchFileException e) {
                err.println("quorvel run: no such script: " + options.script);
                return BAD_SCRIPT;
            } catch (CharacterCodingException e) {
                err.println("quorvel run: " + options.script + " is not UTF-8 text");
                return BAD_SCRIPT;
            } catch (IOException e) {
                err.println("quorvel run: cannot read " + options.script + ": " + e.getMessage());
                return BAD_SCRIPT;
            }
        }
        Transcript transcript = new Transcript(out, options.json);
        System.load(options.tap);
        LogTap.install();
        // Log lines of the load itself are written at once; the catalogue comes after.
        LogTap.listen(transcript::emit);
        host.LibraryLoader.load(options.library);
        Catalog catalog = Catalog.of(Descriptor.signatures(options.library), MemberTable.ROWS, MemberTable.STAND_INS);
        if (options.headings) {
            for (String line : ReferenceHeadings.of(catalog)) out.print(line + "\n");
            return OK;
        }
        Interpreter interpreter = new Interpreter(catalog, transcript);
        Parser parser = new Parser(catalog, new HashSet<>());
        if (lines == null) {
            new Interactive(parser, interpreter, out, err).run();
            interpreter.destroyAll();
            return OK;
        }
        List<Statement> statements;
        try {
            statements = parser.parse(lines, 1);
        } catch (ScriptError e) {
            err.println(options.script + ":" + e.line + ": " + e.getMessage());
            return BAD_SCRIPT;
        }
        interpreter.run(statements);
        interpreter.destroyAll();
        return OK;
    }

    private static List<String> readScript(Path path) throws IOException {
        byte[] bytes = Files.readAllBytes(path);
        String text = StandardCharsets.UTF_8.newDecoder()
                .onMalformedInput(CodingErrorAction.REPORT)
                .onUnmappableCharacter(CodingErrorAction.REPORT)
                .decode(ByteBuffer.wrap(bytes)).toString();
        if (text.startsWith("\uFEFF")) text = text.substring(1);
        return Arrays.asList(text.split("\r?\n", -1));
    }
}
