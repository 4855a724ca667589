package Extensions;

import Actions.CActExtension;
import Conditions.CCndExtension;
import Expressions.CNativeExpInstance;
import RunLoop.CCreateObjectInfo;

import java.nio.ByteBuffer;

/** The wrapper under the second name the library looks for, on a class path
 *  without "Extensions/CRunQuorvel". The same natives; one instance per
 *  object; the natives are bound by the library's JNI_OnLoad. */
public class Quorvel extends HostWrapper {
    public native int vantrel_getNumberOfConditions(long handle);

    public native long vantrel_createRunObject(ByteBuffer edittime, CCreateObjectInfo info, int version);

    public native void vantrel_destroyRunObject(long handle, boolean fast);

    public native short vantrel_handleRunObject(long handle);

    public native short vantrel_displayRunObject(long handle);

    public native short vantrel_pauseRunObject(long handle);

    public native short vantrel_continueRunObject(long handle);

    public native long vantrel_conditionJump(long handle, int id, CCndExtension condition);

    public native void vantrel_actionJump(long handle, int id, CActExtension action);

    public native void vantrel_expressionJump(long handle, int id, CNativeExpInstance expression);
}
