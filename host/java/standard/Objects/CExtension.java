package Objects;

/** The object that receives an extension's events and services. */
public class CExtension extends EventReceiver {
    public void pause() { calls.add("pause"); }
}
