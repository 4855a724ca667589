package runner;

import java.util.List;

/** One statement of a script, checked and ready to run. */
sealed interface Statement {
    int line();

    /** A call of one ACE; object is null for "the object in charge". Arguments
     *  are String, Integer or Float, one per parameter of the ACE. */
    record Call(int line, String object, Ace ace, Object[] args) implements Statement {}

    /** "object NAME": creates the object when new and makes it the one in charge. */
    record Select(int line, String name) implements Statement {}

    /** "echo TEXT": a note in the transcript. */
    record Echo(int line, String text) implements Statement {}

    /** "on CONDITION ... end": runs body whenever the object raises the
     *  condition's ID and the condition, evaluated with args, is true. */
    record On(int line, String object, Ace condition, Object[] args, List<Statement> body) implements Statement {}
}
