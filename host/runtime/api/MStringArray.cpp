/*
 * Edits a list of strings by index with different range rules: insert and remove refuse a bad
 * index, while set grows the array to reach it.
 */
#include <maya/MStringArray.h>

MStatus MStringArray::insert(const MString& item, unsigned int index)
{
    // An index equal to the size is allowed and appends.
    if (index > elements.size())
        return MStatus::kInvalidParameter;
    elements.insert(elements.begin() + index, item);
    return MStatus::kSuccess;
}

MStatus MStringArray::remove(unsigned int index)
{
    if (index >= elements.size())
        return MStatus::kInvalidParameter;
    elements.erase(elements.begin() + index);
    return MStatus::kSuccess;
}

MStatus MStringArray::set(const MString& item, unsigned int index)
{
    // Setting index 4 in an array of two makes five, with empty strings between.
    if (index >= elements.size())
        elements.resize(index + 1);
    elements[index] = item;
    return MStatus::kSuccess;
}

int MStringArray::indexOf(const MString& item) const
{
    for (unsigned int i = 0; i < elements.size(); ++i)
        if (elements[i] == item)
            return static_cast<int>(i);
    return -1;
}
