// Writes runner/MemberTable.java from document/Extension.h: the product's
// member name of every action, condition and expression ID, with the
// parameter kinds of its C++ declaration. IDs without behaviour of their own
// get no name: members that serve several IDs (their comment lists more than
// one) and the stand-ins named NoEffect..., AlwaysTrue..., EmptyText... and
// ZeroInteger... even where they serve one. The runner calls those IDs
// "action:46" and the like.
//
//   java MemberTableWriter.java <Extension.h> <MemberTable.java>

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

public class MemberTableWriter {
    private static final Map<String, String> SECTIONS =
            Map.of("Actions", "action", "Conditions", "condition", "Expressions", "expression");
    private static final Pattern SECTION = Pattern.compile("^\\s*// ---- (\\w+) ");
    private static final Pattern DECLARATION =
            Pattern.compile("^\\s*[\\w\\s\\*&:<>]*?\\b(\\w+)\\s*\\(([^)]*)\\)\\s*;\\s*//\\s*(.*)$");
    private static final Pattern GENERIC = Pattern.compile("^(NoEffect|AlwaysTrue|EmptyText|ZeroInteger)\\w*$");
    private static final Pattern ONE_ID = Pattern.compile("^(\\d+)(\\s*\\(.*\\))?\\s*$");

    public static void main(String[] args) throws IOException {
        if (args.length != 2) {
            System.err.println("usage: java MemberTableWriter.java <Extension.h> <MemberTable.java>");
            System.exit(2);
        }
        List<String> rows = new ArrayList<>();
        String kind = null;
        StringBuilder pending = new StringBuilder();
        for (String line : Files.readAllLines(Path.of(args[0]), StandardCharsets.UTF_8)) {
            Matcher section = SECTION.matcher(line);
            if (section.find()) {
                kind = SECTIONS.get(section.group(1));
                continue;
            }
            if (line.contains("private:")) kind = null;
            if (kind == null) continue;
            pending.append(line.strip()).append(' ');
            if (!line.contains(";")) {
                if (!line.contains("(")) pending.setLength(0);
                continue;
            }
            Matcher declaration = DECLARATION.matcher(pending.toString().strip());
            pending.setLength(0);
            if (!declaration.matches()) continue;
            Matcher id = ONE_ID.matcher(declaration.group(3));
            if (!id.matches() || GENERIC.matcher(declaration.group(1)).matches()) continue;
            rows.add(String.format("        {\"%s\", \"%s\", \"%s\", \"%s\"},", kind, id.group(1),
                    declaration.group(1), Kinds(declaration.group(2))));
        }
        if (rows.isEmpty()) {
            System.err.println("no members found in " + args[0]);
            System.exit(1);
        }
        String text = "package runner;\n\n"
                + "/** Written by tools/runner/gen/MemberTableWriter.java from document/Extension.h;\n"
                + " *  do not edit. Rows: kind, ID, member name, parameter kinds of the C++\n"
                + " *  declaration (T text, I integer, F float, - none). */\n"
                + "final class MemberTable {\n"
                + "    private MemberTable() {}\n\n"
                + "    static final String[][] ROWS = {\n" + String.join("\n", rows) + "\n    };\n}\n";
        Files.writeString(Path.of(args[1]), text, StandardCharsets.UTF_8);
    }

    private static String Kinds(String parameters) {
        StringBuilder kinds = new StringBuilder();
        for (String parameter : parameters.split(",")) {
            String p = parameter.strip();
            if (p.isEmpty()) continue;
            kinds.append(p.contains("char") ? 'T' : p.startsWith("float") ? 'F' : p.startsWith("int") ? 'I' : '?');
        }
        return kinds.length() == 0 ? "-" : kinds.toString();
    }
}
