Namespace Shop.Customers
    Partial Public Class Customer
        Private _level As Integer

        Public Property Level As Integer
            Get
                Return _level
            End Get
            Private Set(value As Integer)
                _level = value
            End Set
        End Property

        Public Sub [Stop]()
            _level = 0
        End Sub
    End Class

    Public Module Formatting
        Public Function Describe(c As Customer) As String
            Return $"{c.Name} ({c.Level})"
        End Function
    End Module

    Public Enum Tier As Byte
        Bronze
        Silver = 5
        Gold
    End Enum

    Public Interface IRanked
        ReadOnly Property Rank As Integer
        Function Promote() As Boolean
    End Interface

    Public Class Registry(Of TKey, TValue As {Class, New})
        Private ReadOnly _items As New Dictionary(Of TKey, TValue)

        Default Public ReadOnly Property Item(key As TKey) As TValue
            Get
                Return _items(key)
            End Get
        End Property

        Public Iterator Function All() As IEnumerable(Of TValue)
            For Each v In _items.Values
                Yield v
            Next
        End Function
    End Class
End Namespace
