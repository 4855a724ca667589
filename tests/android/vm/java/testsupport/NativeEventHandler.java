package testsupport;

/** Hands each raised event to the test process's native handler in the
 *  given slot; the test fixture binds onEvent. */
public final class NativeEventHandler implements Objects.EventHandler {
    public final int slot;

    public NativeEventHandler(int slot) { this.slot = slot; }

    @Override
    public native void onEvent(int id, int value);
}
