package RunLoop;

/** The creation record handed to createRunObject; the library never reads it. */
public class CCreateObjectInfo {
}
