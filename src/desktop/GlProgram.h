#pragma once
#include <string>

namespace kw {

// A linked vertex + fragment shader program. Compile errors throw with the
// driver's log: a broken shader is a programming error, found on first run.
class GlProgram {
public:
    GlProgram(const char* vertexSource, const char* fragmentSource);
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    unsigned id() const { return id_; }
    int Uniform(const char* name) const;
    void Use() const;

private:
    unsigned id_ = 0;
};

}  // namespace kw
