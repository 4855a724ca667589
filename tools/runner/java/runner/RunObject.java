package runner;

import Actions.CActExtension;
import Conditions.CCndExtension;
import Expressions.CNativeExpInstance;
import Extensions.CRunQuorvel;
import Objects.EventHandler;
import RunLoop.CCreateObjectInfo;

import java.nio.ByteBuffer;

/**
 * One instance of the object, driven through the wrapper's natives exactly
 * as the game's run loop drives it: created with an edittime buffer, called
 * by ID with the event line's parameter objects, destroyed at the end.
 */
final class RunObject {
    final String name;
    private final CRunQuorvel wrapper = new CRunQuorvel();
    private final long handle;

    /** events: what the event sheet does when this object raises a condition. */
    RunObject(String name, EventHandler events) {
        this.name = name;
        wrapper.ho.setHandler(events);
        handle = wrapper.vantrel_createRunObject(ByteBuffer.allocateDirect(64), new CCreateObjectInfo(), 0);
        if (handle == 0) throw new IllegalStateException("the library did not create the object " + name);
    }

    void action(int id, Object[] args, Mismatches mismatches) {
        CActExtension act = new CActExtension(args);
        wrapper.vantrel_actionJump(handle, id, act);
        mismatches.check(act.mismatches, act.reads);
    }

    boolean condition(int id, Object[] args, Mismatches mismatches) {
        CCndExtension cnd = new CCndExtension(args);
        long result = wrapper.vantrel_conditionJump(handle, id, cnd);
        mismatches.check(cnd.mismatches, cnd.reads);
        return result != 0;
    }

    /** The result as String, Integer or Float; null when none was set. */
    Object expression(int id, Object[] args, Mismatches mismatches) {
        CNativeExpInstance exp = new CNativeExpInstance(args);
        wrapper.vantrel_expressionJump(handle, id, exp);
        mismatches.check(exp.mismatches, exp.reads);
        if (exp.resultsSet != 1) mismatches.note("the library set " + exp.resultsSet + " results");
        if (exp.resultsSet == 1 && exp.result == null) mismatches.note("the library returned a null text");
        return exp.result;
    }

    void destroy() { wrapper.vantrel_destroyRunObject(handle, false); }

    /** Where the runner's remarks about a call go. */
    interface Mismatches {
        void note(String text);

        default void check(int count, java.util.List<String> reads) {
            if (count > 0) note("the library read parameters the line does not have: " + String.join(" ", reads));
        }
    }
}
