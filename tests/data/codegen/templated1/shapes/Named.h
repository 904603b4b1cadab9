// Named.h - C++, Medium markers
// Korvanta 6.1, 07 Mar 2025 09:05, tester of ACME
#ifndef NAMED_H
#define NAMED_H
//#UBLK-BEG-HEADERH
//#UBLK-END-HEADERH


namespace a {
namespace b {

class Named
{
//#UBLK-BEG-CLASSDEF kv:00000000-0000-0000-0000-000000000062
//#UBLK-END-CLASSDEF

 public:

 protected:

   // attr=kv:00000000-0000-0000-0000-000000000063
   std::string m_label;


 private:

 public:

   inline std::string get_label() const { return m_label; }  //+noeng

   inline void set_label(std::string _val) { m_label = _val; }  //+noeng

//#UBLK-BEG-CLASSMEMB kv:00000000-0000-0000-0000-000000000062
//#UBLK-END-CLASSMEMB
};

} // namespace b
} // namespace a

//#UBLK-BEG-GLOBALH
//#UBLK-END-GLOBALH

#endif // NAMED_H
