// Explaining what went wrong, after a failed stage or a failed packaging step.
#pragma once

// After a failed compile stage: main.cpp missing, or the compiler's errors stand above.
void codeerrorcheck();

// After a failed link stage: main.o missing, or the linker found problems in it.
void elferrorcheck();

// After a failed image stage: main.elf missing, or the object copier found problems in it.
void gbaerrorcheck();

// Writes one failure line in the diagnosis colour, then waits for a key in the prompt colour.
void reportfailure(const char *message);

// Tells whether a file of the working directory can be opened for reading.
bool canopen(const char *name);
