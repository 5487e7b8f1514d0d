// SPDX-FileCopyrightText: 2026 the VelmoraGBA developers
// SPDX-License-Identifier: MIT
// The fake DevKit Advance's stand-in for libiconv-2.dll, which lies in C:\devkitadv\bin
// and which the compiler proper (cc1plus.exe, in another folder) imports: Windows finds
// it only through PATH.
#pragma once

// The first line of every object file the fake compiler writes.
extern "C" const char *fakeobjectheader();
