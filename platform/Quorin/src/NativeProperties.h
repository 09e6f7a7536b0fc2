#pragma once
// The user properties of an object in the native form: the block that an
// object's flags announce after its payload (layout in NativeArchive.h).

#include <Quorin/NativeArchive.h>

namespace Quorin::NativeProperties {

bool HasAny(const Object& object);
// Writes the object's user properties of the types that the form carries.
void Write(CompressionArchive& archive, const Object& object);
// Gives the object the properties of a block; refuses (CArchiveException) a
// count larger than the bytes left or a type that the form does not carry.
void Read(CompressionArchive& archive, Object& object);
// Whether read holds written's user properties, in order, each with its name,
// flags, type and value, every one of a type that the form carries.
bool AreReadBackOf(const Object& read, const Object& written);

} // namespace Quorin::NativeProperties
