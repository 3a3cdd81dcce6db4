#include <maya/MStringArray.h>

MStatus MStringArray::insert(const MString& item, unsigned int index)
{
    if (index > items_.size())
        return MStatus::kInvalidParameter;
    items_.insert(items_.begin() + index, item);
    return MStatus::kSuccess;
}

MStatus MStringArray::remove(unsigned int index)
{
    if (index >= items_.size())
        return MStatus::kInvalidParameter;
    items_.erase(items_.begin() + index);
    return MStatus::kSuccess;
}

MStatus MStringArray::set(const MString& item, unsigned int index)
{
    if (index >= items_.size())
        items_.resize(index + 1);
    items_[index] = item;
    return MStatus::kSuccess;
}

int MStringArray::indexOf(const MString& item) const
{
    for (unsigned int i = 0; i < items_.size(); ++i)
        if (items_[i] == item)
            return static_cast<int>(i);
    return -1;
}
