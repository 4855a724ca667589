package Objects;

/** What the event sheet does when an object raises a triggered condition.
 *  Runs inside generateEvent, before it returns, and may call back into the
 *  same object (its conditionJump, actionJump, expressionJump natives). */
public interface EventHandler {
    void onEvent(int id, int value);
}
