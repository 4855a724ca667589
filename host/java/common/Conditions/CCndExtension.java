package Conditions;

import Events.CParamLine;

/** A condition line: its parameters are served as every line's are. */
public class CCndExtension extends CParamLine {
    public CCndExtension(Object... values) { super(values); }
}
