package Extensions;

import Events.CEvent;
import Objects.CExtension;
import RunLoop.CRun;

import java.util.ArrayList;
import java.util.List;

/**
 * What every wrapper class offers the library besides its natives: the "rh"
 * and "ho" fields and the methods the library calls back.
 *
 * Calls are recorded in {@link #calls}: "getActionOrConditionIntParam 0 22"
 * (index and parameter code), "getCurrentFusionEventNum",
 * "makePathUnembeddedIfNeeded data.json", "setPosition 3 4".
 */
public abstract class HostWrapper {
    public CRun rh = new CRun();
    public CExtension ho = new CExtension();

    public final List<String> calls = new ArrayList<>();
    /** Answer of vantrel_jni_getCurrentFusionEventNum. */
    public int currentFusionEventNum = 0;
    /** vantrel_jni_makePathUnembeddedIfNeeded answers this prefix plus the path,
     *  or null when {@link #unembedToNull} is set. */
    public String unembeddedPrefix = "";
    public boolean unembedToNull = false;
    public int positionX = 0;
    public int positionY = 0;

    public int vantrel_jni_getActionOrConditionIntParam(CEvent event, int index, int code) {
        calls.add("getActionOrConditionIntParam " + index + " " + code);
        return event.intParam(index, code);
    }

    public int vantrel_jni_getCurrentFusionEventNum() {
        calls.add("getCurrentFusionEventNum");
        return currentFusionEventNum;
    }

    public String vantrel_jni_makePathUnembeddedIfNeeded(String path) {
        calls.add("makePathUnembeddedIfNeeded " + path);
        return unembedToNull ? null : unembeddedPrefix + path;
    }

    public void setPosition(int x, int y) {
        calls.add("setPosition " + x + " " + y);
        positionX = x;
        positionY = y;
    }

    public String[] callLog() { return calls.toArray(new String[0]); }
}
