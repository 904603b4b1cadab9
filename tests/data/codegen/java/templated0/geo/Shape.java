// Shape.java - Java, No markers
// Korvanta 6.1, 07 Mar 2025 09:05, tester of ACME
package geo;

import java.util.*;
import java.io.IOException;


// shape header text

// WARNING: This language does not support namespaces!

@SuppressWarnings("rawtypes")

/**
 * A drawable shape.
 * Keeps its corners.
 */
// shape condition
public strictfp class Shape extends Base
   implements Drawable
{

   private static class Cache
   {

      public class Entry
      {
         public String key()
         { return "k";
         }


         
      }


      private int m_hits;

      public int get_hits() { return m_hits; }  //+noeng

      public void set_hits(int _val) { m_hits = _val; }  //+noeng

   }


   public Point m_origin = new Point();

   public Vector<Point> m_points = new Vector<Point> ();

   public Point[] m_corners = new Point[4];

   public Point m_thePoint;

   public Shape m_next;

   public Shape m_previous;

   java.util.List<Point> m_path;


   public Shape()
   { 
   }

      // No destructor in Java

   /**
    * The area in square units.
    */
   public double getArea()
   {
      return 0;
   }


      public void draw()
   {
   }


      public void load(String path) throws IOException
   {
      throw new IOException("no");
   }


      public void scale(double _n1, double _n2)
   { 
   }

      public static <T> T first(java.util.List<T> items)
   { return items.get(0);
   }


      @Deprecated
   public final synchronized int size()
   { return 0;
   }


   
}

// shape global text
// end of Shape.java
