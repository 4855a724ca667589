package runner;

import android.widget.Toast;

import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Deque;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * Runs statements against the objects, as the game's event sheet would, and
 * records what happens. A condition an object raises is answered inside
 * that object's generateEvent, before the raising call returns: every on
 * block registered for the condition's ID on that object evaluates the
 * condition (with the block's arguments) and, when it is true, runs its
 * body, whose calls without an object prefix go to the raising object.
 */
final class Interpreter {
    private static final int FATAL = 7;

    private final Catalog catalog;
    private final Transcript transcript;
    private final Map<String, RunObject> objects = new LinkedHashMap<>();
    private final Map<RunObject, List<Statement.On>> handlers = new LinkedHashMap<>();
    private final Deque<Node> open = new ArrayDeque<>();
    private String current = Parser.DEFAULT_OBJECT;
    private int toastsSeen = 0;

    Interpreter(Catalog catalog, Transcript transcript) {
        this.catalog = catalog;
        this.transcript = transcript;
        LogTap.listen(this::logged);
    }

    /** Runs top-level statements; each one's entry is written when it ends. */
    void run(List<Statement> statements) {
        for (Statement statement : statements) {
            Node top = execute(statement, null);
            if (top != null) transcript.emit(top);
        }
        catchUp();
    }

    /** Destroys every object, newest last; what that logs is written too. */
    void destroyAll() {
        for (RunObject object : objects.values()) {
            NoteNode top = new NoteNode("object", 0, object.name + " destroyed");
            open.push(top);
            object.destroy();
            catchUp();
            open.pop();
            if (!top.children.isEmpty()) transcript.emit(top);
        }
        objects.clear();
    }

    /** The entry for one statement (none for an on block), also attached to
     *  the open entry if there is one. Object statements come only at the top. */
    private Node execute(Statement statement, RunObject raiser) {
        if (statement instanceof Statement.Call) return call((Statement.Call) statement, raiser);
        if (statement instanceof Statement.Select) return select((Statement.Select) statement);
        if (statement instanceof Statement.Echo) {
            Node node = new NoteNode("echo", statement.line(), ((Statement.Echo) statement).text());
            if (!open.isEmpty()) open.peek().children.add(node);
            return node;
        }
        Statement.On block = (Statement.On) statement;
        RunObject target = target(block.object(), raiser);
        handlers.computeIfAbsent(target, o -> new ArrayList<>()).add(block);
        return null;
    }

    private Node select(Statement.Select select) {
        boolean created = !objects.containsKey(select.name());
        NoteNode node = new NoteNode("object", select.line(), select.name() + (created ? " created" : " selected"));
        open.push(node);
        object(select.name());
        catchUp();
        open.pop();
        current = select.name();
        return node;
    }

    private RunObject object(String name) {
        RunObject object = objects.get(name);
        if (object == null) {
            object = new RunObject(name, (id, value) -> raised(name, id));
            objects.put(name, object);
        }
        return object;
    }

    private RunObject target(String prefix, RunObject raiser) {
        if (prefix != null) return object(prefix);
        return raiser != null ? raiser : object(current);
    }

    private CallNode call(Statement.Call call, RunObject raiser) {
        catchUp();
        RunObject target = target(call.object(), raiser);
        CallNode node = new CallNode(call.line(), target.name, call.ace(), call.args());
        if (!open.isEmpty()) open.peek().children.add(node);
        open.push(node);
        RunObject.Mismatches notes = text -> node.children.add(new NoteNode("note", 0, text));
        int id = call.ace().id();
        switch (call.ace().kind()) {
            case ACTION: target.action(id, call.args(), notes); break;
            case CONDITION: node.result = target.condition(id, call.args(), notes); break;
            default: node.result = target.expression(id, call.args(), notes); break;
        }
        node.returned = true;
        catchUp();
        open.pop();
        return node;
    }

    /** Inside the object's generateEvent: the event sheet's answer. */
    private void raised(String objectName, int id) {
        try {
            catchUp();
            RunObject object = objects.get(objectName);
            Ace condition = catalog.byId(Kind.CONDITION, id);
            RaisedNode node = new RaisedNode(condition != null ? condition
                    : new Ace(Kind.CONDITION, id, "condition:" + id, "", '-', false));
            attach(node);
            open.push(node);
            for (Statement.On block : handlers.getOrDefault(object, List.of())) {
                if (block.condition().id() == id) answer(object, block, node);
            }
            catchUp();
            open.pop();
        } catch (RuntimeException | Error e) {
            attach(new NoteNode("note", 0, "the runner failed while answering condition " + id + ": " + e));
        }
    }

    private void answer(RunObject object, Statement.On block, RaisedNode raised) {
        HandlerNode handler = new HandlerNode(block);
        raised.children.add(handler);
        open.push(handler);
        RunObject.Mismatches notes = text -> handler.children.add(new NoteNode("note", 0, text));
        handler.result = object.condition(block.condition().id(), block.args(), notes);
        catchUp();
        if (handler.result) {
            for (Statement statement : block.body()) execute(statement, object);
        }
        open.pop();
    }

    private void attach(Node node) {
        if (open.isEmpty()) {
            transcript.emit(node);
        } else {
            open.peek().children.add(node);
        }
    }

    /** Takes in the toasts shown and the log lines queued since the last look. */
    private void catchUp() {
        toasts();
        LogTap.drain();
    }

    private void toasts() {
        while (toastsSeen < Toast.shown.size()) {
            attach(new NoteNode("toast", 0, String.valueOf(Toast.shown.get(toastsSeen++).text)));
        }
    }

    private void logged(LogNode line) {
        toasts();
        attach(line);
        if (line.priority >= FATAL && !open.isEmpty()) {
            // The library is ending the process: write what the statement did so far.
            transcript.emit(open.getLast());
        }
    }
}
