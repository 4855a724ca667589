package runner;

import java.util.ArrayList;
import java.util.EnumMap;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.TreeMap;

/**
 * Every ACE the library offers, by name and by kind and ID. Parameter kinds
 * come from the descriptor the loaded library embeds; names come from the
 * member table written from the library's link tables. The two are checked
 * against each other when the catalogue is built.
 */
final class Catalog {
    private final Map<String, Ace> byName = new TreeMap<>();
    private final Map<Kind, List<Ace>> byId = new EnumMap<>(Kind.class);
    private final Map<String, String> standInAnswers = new HashMap<>();

    private static final Map<String, Kind> LETTERS = Map.of("A", Kind.ACTION, "C", Kind.CONDITION, "E", Kind.EXPRESSION);

    /** Builds the catalogue from descriptor lines and member-table rows:
     *  the named members and the stand-ins (IDs without behaviour of their own). */
    static Catalog of(String signatures, String[][] members, String[][] standIns) {
        Map<String, String[]> named = new HashMap<>();
        for (String[] row : members) named.put(row[0] + ":" + row[1], row);
        Map<String, String[]> unnamed = new HashMap<>();
        for (String[] row : standIns) unnamed.put(row[0] + ":" + row[1], row);
        Catalog catalog = new Catalog();
        for (Kind kind : Kind.values()) catalog.byId.put(kind, new ArrayList<>());
        for (String line : signatures.split("\n")) {
            if (line.isEmpty()) continue;
            String[] f = line.split(" ");
            Kind kind = LETTERS.get(f[0]);
            int id = Integer.parseInt(f[1]);
            String params = f[2].equals("-") ? "" : f[2];
            String key = kind.word + ":" + id;
            String[] row = named.remove(key);
            String[] standIn = unnamed.remove(key);
            String[] linked = row != null ? row : standIn;
            if (linked != null && !linked[3].equals(f[2])) {
                throw new IllegalStateException("The link table binds " + linked[2] + " (" + key + ") with "
                        + linked[3] + ", the library's descriptor lists " + f[2]);
            }
            if (standIn != null) catalog.standInAnswers.put(key, standIn[4]);
            char returns = kind == Kind.EXPRESSION ? f[3].charAt(0) : '-';
            Ace ace = new Ace(kind, id, row != null ? row[2] : key, params, returns, f[3].equals("triggered"));
            List<Ace> list = catalog.byId.get(kind);
            while (list.size() < id) list.add(null);
            list.add(ace);
            catalog.byName.put(key, ace);
            if (row != null) catalog.byName.put(row[2], ace);
        }
        named.putAll(unnamed);
        if (!named.isEmpty()) {
            throw new IllegalStateException("The link tables name IDs the library's descriptor lacks: "
                    + String.join(", ", named.keySet()));
        }
        return catalog;
    }

    /** The ACE called name ("GoToPath", "action:46"), or null. */
    Ace byName(String name) { return byName.get(name); }

    /** The ACE of kind with ID, or null. */
    Ace byId(Kind kind, long id) {
        List<Ace> list = byId.get(kind);
        return id >= 0 && id < list.size() ? list.get((int) id) : null;
    }

    int count(Kind kind) { return byId.get(kind).size(); }

    /** What an ID without behaviour of its own answers ("does nothing",
     *  "always true", ...), or null for an ID with a member of its own. */
    String standInAnswer(Ace ace) { return standInAnswers.get(ace.kind().word + ":" + ace.id()); }

    /** The known name nearest to word, for "did you mean" hints; null when none is close. */
    String nearest(String word) {
        String best = null;
        int bestDistance = Math.max(2, word.length() / 3) + 1;
        for (String name : byName.keySet()) {  // sorted, so ties go to the first name
            int d = distance(word.toLowerCase(), name.toLowerCase());
            if (d < bestDistance) {
                bestDistance = d;
                best = name;
            }
        }
        return best;
    }

    private static int distance(String a, String b) {
        int[] prev = new int[b.length() + 1];
        int[] cur = new int[b.length() + 1];
        for (int j = 0; j <= b.length(); j++) prev[j] = j;
        for (int i = 1; i <= a.length(); i++) {
            cur[0] = i;
            for (int j = 1; j <= b.length(); j++) {
                int swap = a.charAt(i - 1) == b.charAt(j - 1) ? 0 : 1;
                cur[j] = Math.min(Math.min(cur[j - 1] + 1, prev[j] + 1), prev[j - 1] + swap);
            }
            int[] t = prev;
            prev = cur;
            cur = t;
        }
        return prev[b.length()];
    }
}
