package Events;

import RunLoop.CRun;

/** An action or condition line's parameters. Texts and floats are read here
 *  with the run loop and the index; integers go through the wrapper's
 *  int-param method. */
public class CParamLine extends CEvent {
    /** The run loops passed to the getters, in call order. */
    public final java.util.List<CRun> runLoops = new java.util.ArrayList<>();

    public CParamLine(Object... values) { super(values); }

    public float getParamExpFloat(CRun rh, int index) {
        runLoops.add(rh);
        return floatParam(index);
    }

    public String getParamFilename2(CRun rh, int index) {
        runLoops.add(rh);
        return textParam(index);
    }
}
