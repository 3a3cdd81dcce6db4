/*
 * Defines the static null object, left as its default constructor makes it.
 */
#include <maya/MObject.h>

const MObject MObject::kNullObj;
