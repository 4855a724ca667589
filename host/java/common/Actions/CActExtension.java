package Actions;

import Events.CParamLine;

/** An action line: its parameters are served as every line's are. */
public class CActExtension extends CParamLine {
    public CActExtension(Object... values) { super(values); }
}
