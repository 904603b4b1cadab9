// Shape.h - C++, No markers
// Korvanta 6.1, 07 Mar 2025 09:05, tester of ACME
#ifndef SHAPE_H
#define SHAPE_H
// shape header text


#include <string>
#include <list>


class Global;

namespace a
{
namespace b
{
   class Canvas;
   class Pen;
}

}


namespace a { namespace b { class Canvas; } }

namespace a {
namespace b {

using namespace std;
using std::string;


/**
 * A drawable shape.
 * Keeps its name.
 */
class Shape
{
   friend class Canvas;

 public:


   class Cache
   {
    public:

    protected:

    private:

      int m_hits;


    public:

      inline int get_hits() const { return m_hits; }  //+noeng

      inline void set_hits(int _val) { m_hits = _val; }  //+noeng

   };


   typedef unsigned long Id;

   Shape();

   virtual ~Shape();

   virtual double area() const = 0;

   /**
    * Draws the shape.
    */
   virtual void draw(Canvas& canvas, double scale = 1.0);

   inline int size() const;

   static Shape* create();


 protected:

   const char* m_id;


 private:

   /**
    * The shown name.
    */
   std::string m_name;
   static int m_count; //= 0;
   char m_buf[16];


 public:

   inline std::string get_name() const { return m_name; }  //+noeng
   inline const char* get_id() const { return m_id; }  //+noeng

   inline void set_name(std::string _val) { m_name = _val; }  //+noeng

};

} // namespace b
} // namespace a

// shape global text

#endif // SHAPE_H
