package Objects;

/** A CExtension without "pause", for the library's logged lookup failure.
 *  It takes the standard class's place on the "nopause" class path, so the
 *  wrapper's "ho" field keeps its declared type. */
public class CExtension extends EventReceiver {
}
