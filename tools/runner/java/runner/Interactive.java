package runner;

import java.io.BufferedReader;
import java.io.IOException;
import java.io.InputStreamReader;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;

/**
 * The prompt: reads statements line by line and answers each at once. An
 * on block is read up to its end before it is taken in. A bad line is
 * reported and skipped; the objects and on blocks so far stay.
 */
final class Interactive {
    private final Parser parser;
    private final Interpreter interpreter;
    private final PrintStream out;
    private final PrintStream err;
    private final boolean prompt = System.console() != null;

    Interactive(Parser parser, Interpreter interpreter, PrintStream out, PrintStream err) {
        this.parser = parser;
        this.interpreter = interpreter;
        this.out = out;
        this.err = err;
    }

    void run() throws IOException {
        BufferedReader in = new BufferedReader(new InputStreamReader(System.in, StandardCharsets.UTF_8));
        int number = 0;
        while (true) {
            ask("quorvel> ");
            String line = in.readLine();
            if (line == null) return;
            number++;
            List<String> chunk = new ArrayList<>(List.of(line));
            int first = number;
            if (opensBlock(line)) {
                while (true) {
                    ask("   ...> ");
                    String more = in.readLine();
                    if (more == null) break;
                    number++;
                    chunk.add(more);
                    if (closesBlock(more)) break;
                }
            }
            try {
                interpreter.run(parser.parse(chunk, first));
            } catch (ScriptError e) {
                err.println("line " + e.line + ": " + e.getMessage());
            }
        }
    }

    private void ask(String text) {
        if (!prompt) return;
        out.print(text);
        out.flush();
    }

    private static boolean opensBlock(String line) { return firstWord(line).equals("on"); }

    private static boolean closesBlock(String line) { return firstWord(line).equals("end"); }

    private static String firstWord(String line) {
        String[] words = line.strip().split("\\s+", 2);
        return words.length == 0 ? "" : words[0];
    }
}
