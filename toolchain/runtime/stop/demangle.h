// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// A C++ type's name as the language spells it, from the mangled name
// std::type_info::name() gives (the Itanium C++ ABI's): enough of the
// mangling for the types programs throw (classes in namespaces, templates
// of types and integers, the standard library's abbreviations, pointers,
// references, const and volatile, the built-in types) in a few hundred
// bytes, where the C++ library's own __cxa_demangle would add about 80 KiB
// to every program that throws. Spelled as c++filt spells them.
#pragma once

namespace kitdemangle {

// Writes the name of the type mangled as mangled into out (size bytes,
// ending in a zero) and returns its length; returns -1, leaving out's
// first byte zero, for a mangling it does not know or a name that does
// not fit.
int demangle(const char *mangled, char *out, int size);

}  // namespace kitdemangle
