package runner;

import java.util.ArrayList;
import java.util.List;

/**
 * The heading line of every entry of the reference (docs/reference.md),
 * actions, then conditions, then expressions, each in ID order. Everything
 * in a line comes from the library: the name from its link tables, the
 * parameter and result kinds and the triggered marking from its descriptor.
 *
 *   ### Action 26 · InsertObject (text, text)
 *   ### Condition 0 · OnError () · triggered
 *   ### Expression 18 · GetString (text, text) → text
 *   - Action 46 () · does nothing              (an ID without behaviour of its own)
 *
 * The reference test compares these lines with the page's, in order.
 */
final class ReferenceHeadings {
    private ReferenceHeadings() {}

    static List<String> of(Catalog catalog) {
        List<String> lines = new ArrayList<>();
        for (Kind kind : Kind.values()) {
            for (int id = 0; id < catalog.count(kind); id++) {
                Ace ace = catalog.byId(kind, id);
                if (ace != null) lines.add(line(catalog, ace));
            }
        }
        return lines;
    }

    private static String line(Catalog catalog, Ace ace) {
        String kind = Character.toUpperCase(ace.kind().word.charAt(0)) + ace.kind().word.substring(1);
        StringBuilder params = new StringBuilder("(");
        for (int i = 0; i < ace.arity(); i++) {
            if (i > 0) params.append(", ");
            params.append(Ace.kindName(ace.params().charAt(i)));
        }
        params.append(')');
        String result = ace.kind() == Kind.EXPRESSION ? " → " + Ace.kindName(ace.returns()) : "";
        String triggered = ace.triggered() ? " · triggered" : "";
        String answer = catalog.standInAnswer(ace);
        if (answer != null) return "- " + kind + " " + ace.id() + " " + params + result + triggered + " · " + answer;
        return "### " + kind + " " + ace.id() + " · " + ace.name() + " " + params + result + triggered;
    }
}
