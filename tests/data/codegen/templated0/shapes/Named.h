// Named.h - C++, No markers
// Korvanta 6.1, 07 Mar 2025 09:05, tester of ACME
#ifndef NAMED_H
#define NAMED_H

namespace a {
namespace b {

class Named
{
 public:

 protected:

   std::string m_label;


 private:

 public:

   inline std::string get_label() const { return m_label; }  //+noeng

   inline void set_label(std::string _val) { m_label = _val; }  //+noeng

};

} // namespace b
} // namespace a

#endif // NAMED_H
