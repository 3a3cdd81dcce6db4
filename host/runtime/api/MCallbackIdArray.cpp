/*
 * Removes one id by position; later ids move down one place, and an index at or past the end is
 * refused before anything changes.
 */
#include <maya/MCallbackIdArray.h>

MStatus MCallbackIdArray::remove(unsigned int index)
{
    if (index >= ids.size())
        return MStatus::kInvalidParameter;
    ids.erase(ids.begin() + index);
    return MStatus::kSuccess;
}
