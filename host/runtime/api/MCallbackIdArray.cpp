#include <maya/MCallbackIdArray.h>

MStatus MCallbackIdArray::remove(unsigned int index)
{
    if (index >= ids_.size())
        return MStatus::kInvalidParameter;
    ids_.erase(ids_.begin() + index);
    return MStatus::kSuccess;
}
